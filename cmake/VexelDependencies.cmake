# Every third-party library comes from Debian's packages (scripts/setup installs them).
# Each is an imported target named vx::<name>; libraries link what their folders use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(VX_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(VX_GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(VX_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(VX_ZLIB REQUIRED IMPORTED_TARGET zlib)

add_library(vx::egl ALIAS PkgConfig::VX_EGL)
add_library(vx::gles2 ALIAS PkgConfig::VX_GLES2)
add_library(vx::png ALIAS PkgConfig::VX_PNG)
add_library(vx::zlib ALIAS PkgConfig::VX_ZLIB)

if(VEXEL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VEXEL_BENCH)
  find_package(benchmark REQUIRED)
endif()
