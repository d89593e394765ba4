# Helpers that keep every folder's CMakeLists.txt short. Sources are found by pattern so that a new
# file needs no edit here; CONFIGURE_DEPENDS makes the build notice new files.

# Warnings are always on. They become errors only with VESK_WERROR (the project's own scripts and
# CI turn it on), so that a packager's build with another compiler or optimisation level is not
# stopped by a warning that only that combination reports.
set(VESK_WARNINGS -Wall -Wextra)
if(VESK_WERROR)
    list(APPEND VESK_WARNINGS -Werror)
    # GCC 12 at -O3 reports "literal" + std::string as an overlapping memcpy (GCC bug 105329); the
    # warning stays visible in the log but does not stop the Release build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        list(APPEND VESK_WARNINGS -Wno-error=restrict)
    endif()
endif()

# vesk_library(NAME target GLOBS pattern... [DEPS target...] [PUBLIC_LIBS lib...])
function(vesk_library)
    cmake_parse_arguments(ARG "" "NAME" "GLOBS;EXCLUDE;DEPS;PUBLIC_LIBS" ${ARGN})
    set(sources "")
    foreach(pattern IN LISTS ARG_GLOBS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${pattern})
        list(APPEND sources ${found})
    endforeach()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${ARG_NAME} STATIC ${sources})
        target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
        target_compile_options(${ARG_NAME} PRIVATE ${VESK_WARNINGS})
        target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    else()
        add_library(${ARG_NAME} INTERFACE)
        target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# vesk_test_folder(DIR folder DEPS target...): every *Test.cpp below the folder becomes its own test
# program, so a fault in one file cannot keep the others from building.
function(vesk_test_folder)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${ARG_DIR}/*Test.cpp)
    get_filename_component(layer ${ARG_DIR} NAME)
    foreach(test_source IN LISTS tests)
        get_filename_component(stem ${test_source} NAME_WE)
        set(target test_${layer}_${stem})
        add_executable(${target} ${test_source})
        target_compile_options(${target} PRIVATE ${VESK_WARNINGS})
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} vesk_test_support GTest::gmock)
        target_compile_definitions(${target} PRIVATE
            VESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
            VESK_BINARY_DIR="${CMAKE_BINARY_DIR}")
        # Tests are named by their parameters' names, never by a dump of their bytes. A suite
        # named ...Child is the part of a test that its test runs in a fresh process of the test
        # program; it is no test of its own, so ctest neither lists it nor reports it skipped.
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER "-*Child.*"
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES LABELS ${layer})
    endforeach()
endfunction()
