#pragma once

// hidapi 0.13.1 (the version Debian 12 ships) lists HID devices by reading
// each one's "uevent" attribute through libudev and hands the text to strlen()
// unchecked. When a device goes away while the list is being read (a mouse
// unplugged during discovery) libudev answers NULL there, and the process
// dies. hidapi 0.14 leaves such a device out of the list.
//
// udevattributeguard.cpp defines udev_device_get_sysattr_value for the whole
// process: it forwards to libudev's and answers an empty text, instead of
// NULL, for an unreadable "uevent" attribute, so hidapi 0.13.1 too finds no
// ids there and leaves the device out. Every other answer passes unchanged.
// Any program that enumerates with hidapi while devices may go away links
// that file in.
namespace udevattributeguard {

// How many times a device went away while its "uevent" was read.
long vanishedDevices();

}
