# Warnings for our own targets only; third-party headers come in as system includes.
function(runner_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wconversion -Wno-sign-conversion -Wnull-dereference
                                           -Wimplicit-fallthrough -Werror)
  # When optimising, GCC 12 reports std::string assignments of short literals as overlapping copies and
  # sees null dereferences inside std::string's own code (known false positives of -Wrestrict and
  # -Wnull-dereference); newer compilers keep both checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-null-dereference)
  endif()
endfunction()
