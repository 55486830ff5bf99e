#pragma once

#include <cstddef>

// The window builds its main screen in some 20 MB of fresh heap. With the
// kernel's 4 KiB pages that is thousands of page faults on the GUI thread
// while the user waits for the working screen, and each fault is dear on a
// virtual machine. Transparent huge pages cut them to a handful. glibc does
// this itself with the tunable glibc.malloc.hugetlb=1, but a tunable is read
// only as a process starts; this does the same for one reserve of the heap.
namespace hugepageheap {

// Grows the heap once by `bytes` (virtual: pages become resident as they are
// used), asks the kernel for huge pages there, and keeps large blocks in the
// heap rather than in mappings of their own. Answers the bytes now on huge
// pages; 0 where the system has no transparent huge pages or when the heap
// cannot grow.
std::size_t reserve(std::size_t bytes);

}
