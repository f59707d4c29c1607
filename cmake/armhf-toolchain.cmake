# Cross build for Debian's armhf (32-bit ARM, hard float) on a multiarch machine: the cross
# compiler, the :armhf libraries, and qemu-arm to run what the build made (tests, discovery).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# g++ notes on every std::map that the way ARM passes some arguments changed in GCC 7.1; it
# matters only when linking with code built before that, which nothing here is.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# Headers are shared in /usr/include; libraries and their .pc files are in the armhf folders.
# Nothing may come from the build machine's own folders.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)

# Called explicitly rather than through binfmt, which not every machine has. -L finds the cross
# C library's loader; LD_LIBRARY_PATH takes the rest of that C library and the C++ runtime from
# the same place. Without it the loader would meet the armhf system's own C library (a later
# build, there for the :armhf packages), whose private interface with it differs: programs then
# crash in getaddrinfo. The :armhf libraries are found in their own folder.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf
                                  -E LD_LIBRARY_PATH=/usr/arm-linux-gnueabihf/lib)
