# Source lists are gathered per folder: a folder's .cpp files belong to the library that names the
# folder. Adding a file needs no edit here; adding a folder is one line in the library's CMakeLists.
function(vexel_gather_sources out_var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.c")
    list(APPEND all ${found})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# Unity builds keep the cold build short on two cores. Files that cannot share a unit (clashing
# file-local names, heavy third-party headers) are listed with SKIP_UNITY_BUILD_INCLUSION.
function(vexel_unity target)
  if(VEXEL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()
