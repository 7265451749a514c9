# The desktop program's tests: its CPU parts (sprite recipes, text layout, primitive meshes) and a run of
# the real program in a virtual X display (xvfb-run, Mesa's software renderer) that checks the
# screenshot. Included from app/desktop (deferred to the top directory), which owns the library they test.
include(GoogleTest)
file(GLOB DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(desktop_tests ${DESKTOP_TEST_SOURCES})
target_link_libraries(desktop_tests PRIVATE desktop GTest::gtest GTest::gtest_main PkgConfig::STB)
target_include_directories(desktop_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(desktop_tests PRIVATE RUNNER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 RUNNER_PROGRAM="$<TARGET_FILE:runner>")
add_dependencies(desktop_tests runner)
runner_warnings(desktop_tests)
gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
