#pragma once

// umockdev hands each uevent to every listening client over a non-blocking
// datagram socket and aborts the whole testbed when one client's queue is full
// (ten datagrams by default). A replug sends fourteen, so a program that is
// busy for a moment during a storm of plugs and unplugs killed the simulator.
// A kernel keeps uevents in a much larger buffer and, when even that
// overflows, drops them for that reader alone.
//
// ueventpacing.cpp defines sendmsg for the testbed's process: a uevent that
// finds its client's queue full waits until the client has read some (at most
// kUeventWaitMs), and is dropped for that client, with a line on stderr, only
// when it does not. Every other message passes unchanged.
namespace marlosim {

constexpr int kUeventWaitMs = 10000;

// uevents dropped so far because a client did not read them in time.
long droppedUevents();

}
