#pragma once

namespace hostkit {

// The environment variables that the libraries under the platform read as they start, set in one
// place: Mesa's software rendering (LIBGL_ALWAYS_SOFTWARE=1: the frames are the same on every
// machine), and the sound library's drivers and log level (quietAudioLibrary). Each is set only where
// the caller's environment does not choose it already.
//
// A program calls this first thing, while it has one thread: setenv while another thread reads the
// environment (the GL driver setting itself up, the sound library) is a crash, and the platform
// changes the environment nowhere else. It needs no library of the platform's, so the program can
// call it before it loads them.
void setProcessEnvironment();

} // namespace hostkit
