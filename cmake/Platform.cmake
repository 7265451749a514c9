# The machine's libraries, or the browser's build (the Emscripten toolchain): there the header-only
# libraries come from the machine's own headers, and the files that need what a browser does not have
# (SQLite, FFmpeg, libcurl, processes, network interfaces) give way to their *Web.cpp counterparts.
if(EMSCRIPTEN)
  set(RUNNER_WEB ON)
  # Only these folders of /usr/include: the rest is the machine's C library, not the browser's.
  set(RUNNER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
  file(MAKE_DIRECTORY ${RUNNER_WEB_INCLUDE})
  file(CREATE_LINK /usr/include/nlohmann ${RUNNER_WEB_INCLUDE}/nlohmann SYMBOLIC)
  file(CREATE_LINK /usr/include/stb ${RUNNER_WEB_INCLUDE}/stb SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RUNNER_WEB_INCLUDE})
  add_library(runner_stb INTERFACE)
  target_include_directories(runner_stb SYSTEM INTERFACE ${RUNNER_WEB_INCLUDE}/stb)
  # Ahead of the library's own headers: the C++20 parts its libc++ lacks (app/web/compat/README.md).
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/app/web/compat)
  # Clang 14 finds the coroutine traits through the Coroutines TS header, and says so.
  add_compile_options(-pthread -Wno-deprecated-experimental-coroutine)
  add_link_options(-pthread)
else()
  set(RUNNER_WEB OFF)
  find_package(PkgConfig REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
endif()

# Keeps in `sources` the files of this build's platform: on the web the *Web.cpp files in place of the
# named desktop ones, on the desktop everything else.
function(runner_platform_sources sources)
  set(kept ${${sources}})
  if(RUNNER_WEB)
    foreach(desktopOnly ${ARGN})
      list(FILTER kept EXCLUDE REGEX "/${desktopOnly}\\.cpp$")
    endforeach()
  else()
    list(FILTER kept EXCLUDE REGEX "Web\\.cpp$")
  endif()
  set(${sources} ${kept} PARENT_SCOPE)
endfunction()
