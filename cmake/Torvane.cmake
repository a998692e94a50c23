# Helpers shared by every folder.

set(TORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# The test command and CI build with warnings as errors. They apply to the
# project's own files only: Qt, GoogleTest and the system's headers come in
# as system headers, whose warnings the compilers keep quiet.
option(TORVANE_WERROR "Treat warnings in the project's own code as errors" OFF)
if(TORVANE_WERROR)
  list(APPEND TORVANE_WARNINGS -Werror)
endif()

# The shared sample files that tests may read (they skip such cases when the
# folder is absent). A worktree elsewhere points it at the shared folder.
set(TORVANE_SAMPLES_DIR "${CMAKE_SOURCE_DIR}/../shared/samples" CACHE PATH "Folder of the sample files for tests")

# torvane_folder_library(<name> DEPENDS ...)
# The library of one subsystem folder: every .cpp in the folder and its
# subfolders but main.cpp.
function(torvane_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # Headers are listed too, so that moc sees every Q_OBJECT class.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    list(APPEND sources ${headers})
  else()
    # Static even when empty, so that folders may depend on each other in a cycle.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  endif()
  torvane_library(${name} QT SOURCES ${sources} DEPENDS ${ARG_DEPENDS})
endfunction()

# torvane_library(<name> [QT] SOURCES ... DEPENDS ...)
# One static library per subsystem folder. QT adds the Qt widget stack and
# precompiled Qt headers.
function(torvane_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM torvane_qt_pch)
  endif()
endfunction()

# A small object library that owns the precompiled Qt headers, reused by every
# Qt target so that they are compiled once.
add_library(torvane_qt_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(torvane_qt_pch PUBLIC Qt6::Widgets)
target_precompile_headers(torvane_qt_pch PRIVATE
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList>
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QMainWindow>
  <string> <vector> <memory> <map> <functional>)

include(GoogleTest)

# torvane_test(<folder> SOURCES ... DEPENDS ... [LABELS gui|gl])
# One GoogleTest executable per folder, every test case registered with CTest.
function(torvane_test folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  set(exe test_${folder})
  add_executable(${exe} ${ARG_SOURCES})
  target_compile_options(${exe} PRIVATE ${TORVANE_WARNINGS})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} torvane_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${exe} PRIVATE
    TORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TORVANE_SAMPLES_DIR="${TORVANE_SAMPLES_DIR}"
    TORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TORVANE_INSTALL_DIR="${CMAKE_INSTALL_PREFIX}")
  # One label and one environment entry each: list values do not survive the
  # discovery script. Model tests are labelled by folder; gui and gl by kind.
  if(ARG_LABELS)
    set(label ${ARG_LABELS})
  else()
    set(label ${folder})
  endif()
  # Tests on the X server share its focus, pointer and clipboard: one at a time.
  if("gl" IN_LIST ARG_LABELS)
    set(props ENVIRONMENT "QT_QPA_PLATFORM=xcb" RESOURCE_LOCK x-server)
  else()
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${exe}
    TEST_PREFIX "${folder}."
    PROPERTIES LABELS "${label}" ${props}
    DISCOVERY_TIMEOUT 60)
  # The whole program once more, its tests in a random order, so that a test
  # that depends on what another one left behind fails. GoogleTest prints the
  # seed; GTEST_RANDOM_SEED gives it (scripts/test.sh chooses one per run).
  # Large generated sets take a tenth of their cases there (CasesThisRun.h):
  # each test has run with all of them on its own.
  add_test(NAME ${folder}.shuffled COMMAND ${CMAKE_COMMAND} -E env TORVANE_WHOLE_PROGRAM_RUN=1 $<TARGET_FILE:${exe}>
    --gtest_shuffle)
  set_tests_properties(${folder}.shuffled PROPERTIES LABELS "${label};shuffled" TIMEOUT 3600 ${props})
endfunction()

# torvane_folder_tests(<folder> DEPENDS ...)
# tests/<folder>/*.cpp      model tests            (label <folder>)
# tests/<folder>/gui/*.cpp  tests that need widgets (label gui, offscreen)
# tests/<folder>/gl/*.cpp   tests that need OpenGL  (label gl, under Xvfb)
function(torvane_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB model CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB gui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp)
  file(GLOB gl CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gl/*.cpp)
  if(model)
    torvane_test(${folder} SOURCES ${model} DEPENDS ${ARG_DEPENDS})
  endif()
  if(gui)
    torvane_test(${folder}_gui SOURCES ${gui} DEPENDS ${ARG_DEPENDS} LABELS gui)
  endif()
  if(gl)
    torvane_test(${folder}_gl SOURCES ${gl} DEPENDS ${ARG_DEPENDS} LABELS gl)
  endif()
endfunction()
