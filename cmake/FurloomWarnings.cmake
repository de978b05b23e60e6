# Applied to the project's own targets only, so that third-party headers stay quiet.
function(furloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  # GCC 12 at -O3 reports accesses that cannot happen inside inlined standard
  # library code (std::string's operator+, vector growth, a unique_ptr moved
  # into a vector, a variant copied; GCC bugs 105329 and 105651). The sanitizer
  # build checks real bounds and uses at run time instead.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow
      -Wno-stringop-overread -Wno-maybe-uninitialized -Wno-null-dereference)
  endif()
  if(FURLOOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
