# Every third-party library comes from Debian's packages (scripts/setup installs them).
# Each is an imported target named vx::<name>; libraries link what their folders use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# vx_pkg(<name> <pkg-config module>) makes the imported target vx::<name>.
#
# Its include folders and compile flags are set from the module's cached flags, so that every
# configure run gives them alike: CMake's own first run files a module's "-isystem" folder (the script
# engine's) with the include folders and every later run with the other flags, which changed the
# command of each file that uses the module, and built them all again when the next command
# (scripts/play after scripts/test) configured the same build folder.
function(vx_pkg name module)
  string(TOUPPER "VX_${name}" var)
  pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  set(folders "")
  set(options "")
  set(folder_next FALSE)
  foreach(flag IN LISTS ${var}_CFLAGS)
    if(folder_next)
      list(APPEND folders "${flag}")
      set(folder_next FALSE)
    elseif(flag STREQUAL "-isystem")
      set(folder_next TRUE)
    elseif(flag MATCHES "^-(I|isystem)(.+)$")
      list(APPEND folders "${CMAKE_MATCH_2}")
    else()
      list(APPEND options "${flag}")
    endif()
  endforeach()
  set_target_properties(PkgConfig::${var} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${folders}" INTERFACE_COMPILE_OPTIONS "${options}")
  add_library(vx::${name} ALIAS PkgConfig::${var})
endfunction()

# vx_headers(<target> <name>...): the headers of vx::<name> for <target>, without linking the library:
# for libraries loaded on first use (hostkit/foundation/LibraryOnDemand.h).
function(vx_headers target)
  foreach(name IN LISTS ARGN)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:vx::${name},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:vx::${name},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()

vx_pkg(egl egl)
vx_pkg(gles2 glesv2)
vx_pkg(glx glx)
vx_pkg(x11 x11)
vx_pkg(png libpng)
vx_pkg(jpeg libjpeg)
vx_pkg(tiff libtiff-4)
vx_pkg(webp libwebp)
vx_pkg(zlib zlib)
vx_pkg(minizip minizip)
vx_pkg(tinyxml2 tinyxml2)
vx_pkg(sqlite3 sqlite3)
vx_pkg(freetype freetype2)
vx_pkg(fontconfig fontconfig)
vx_pkg(xxhash libxxhash)
vx_pkg(crypto libcrypto)
vx_pkg(ssl libssl)
vx_pkg(curl libcurl)
vx_pkg(websockets libwebsockets)
vx_pkg(mozjs mozjs-102)
vx_pkg(openal openal)
vx_pkg(sndfile sndfile)
vx_pkg(mpg123 libmpg123)
vx_pkg(avformat libavformat)
vx_pkg(avcodec libavcodec)
vx_pkg(avutil libavutil)
vx_pkg(swscale libswscale)
vx_pkg(tinyobjloader tinyobjloader)

# Chipmunk 7 ships no pkg-config file.
find_path(VX_CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(VX_CHIPMUNK_LIBRARY chipmunk REQUIRED)
add_library(vx::chipmunk UNKNOWN IMPORTED GLOBAL)
set_target_properties(vx::chipmunk PROPERTIES
  IMPORTED_LOCATION "${VX_CHIPMUNK_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${VX_CHIPMUNK_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES m)

# Clipper 6.4 (the older API: ClipperOffset, PolyTree, 64-bit integer points).
vx_pkg(clipper polyclipping)

# CGAL is header only; its exact predicates fall back on GMP and MPFR. The file that includes it
# also needs -frounding-math under GCC (set on that file, not on the whole library).
find_path(VX_CGAL_INCLUDE_DIR CGAL/Constrained_Delaunay_triangulation_2.h REQUIRED)
find_library(VX_GMP_LIBRARY gmp REQUIRED)
find_library(VX_MPFR_LIBRARY mpfr REQUIRED)
add_library(vx::cgal INTERFACE IMPORTED GLOBAL)
set_target_properties(vx::cgal PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VX_CGAL_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${VX_MPFR_LIBRARY};${VX_GMP_LIBRARY}")

if(VEXEL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VEXEL_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Recast/Detour ships neither a pkg-config nor a CMake file: its folder and libraries are named here.
# vx::detour is what the engine's navigation uses; vx::recast adds the mesh builder the tests use.
find_path(VX_RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib DetourTileCache DetourCrowd DebugUtils Detour Recast)
  find_library(VX_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(vx::detour INTERFACE IMPORTED GLOBAL)
set_target_properties(vx::detour PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VX_RECAST_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${VX_DetourTileCache_LIBRARY};${VX_DetourCrowd_LIBRARY};${VX_DebugUtils_LIBRARY};${VX_Detour_LIBRARY}")
add_library(vx::recast INTERFACE IMPORTED GLOBAL)
set_target_properties(vx::recast PROPERTIES INTERFACE_LINK_LIBRARIES "vx::detour;${VX_Recast_LIBRARY}")

# Bullet in Debian's single-precision build (bullet.pc; bullet-float64.pc is never used).
vx_pkg(bullet bullet)
