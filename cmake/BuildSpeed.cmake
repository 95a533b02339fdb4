# What keeps a cold build short: unity batches and precompiled headers.
#
# Unity batches. Every target created after this file compiles its C++ sources in batches of
# KORVAN_UNITY_BATCH files, each batch one translation unit. A batch holds the target's sources
# in the order the target lists them (globs are sorted), so the batches are the same on every
# machine; <build>/<folder>/CMakeFiles/<target>.dir/Unity/unity_<n>_cxx.cxx lists the files of
# batch n.
#
# Living with it: names a file keeps to itself (anonymous namespaces, static functions,
# file-local enums and macros) meet the other files of its batch. Two files of one target must
# not give such a name two meanings. When they clash, the compiler says "redefinition of ..."
# or "redeclaration of ..." and names both files ("In file included from .../unity_3_cxx.cxx"
# shows the batch, "previous definition" the other file). Mend it, in this order:
#   1. the two files mean the same thing (a message id, a helper): use or make one shared
#      definition in a header and drop the copies;
#   2. they mean different things: give the file-local name a spelling that says what it is;
#   3. the file cannot share a batch at all (it brings in a library whose names collide with
#      ours, or it must stay its own object in a static library): keep it out, with a reason,
#      in KORVAN_UNITY_SKIP below. That list is the one way to keep a file out.
# A target that cannot be batched at all sets UNITY_BUILD OFF where it is defined.
# To check that a failure comes from batching, configure with -DKORVAN_UNITY=OFF: every file
# is then compiled on its own, as before.
option(KORVAN_UNITY "Compile each target's sources in batches (unity build)" ON)
set(KORVAN_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
if(KORVAN_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KORVAN_UNITY_BATCH})
endif()

# Sources (relative to the source tree) that are never batched, each with its reason.
set(KORVAN_UNITY_SKIP
  # Objects of their own in the first generation's runtime library: the font converter links
  # that library before the compiled-in fonts exist and without a display, and a batch would
  # pull the font tables (or the screenshot code and its display) in with any of its files.
  firmware-gen1/runtime/font.cpp
  firmware/runtime/screenshot.cpp
  # What the font converter takes from the first generation's runtime (files, checksums, strings,
  # the cipher): objects of their own, or the converter, which runs without a host, would pull
  # in batches whose configuration code calls the host and whose pictures need the fonts.
  firmware/runtime/files.cpp
  firmware/runtime/fwmath.cpp
  firmware/runtime/fwstring.cpp
  firmware/runtime/xxtea.cpp
  # Defines minizip's zipOpen for the Excel writer against QuaZip's zip header (whose macros
  # would reach the batch's other files); linked in by name (companion/CMakeLists.txt).
  companion/viewer/xlsxzip.cpp
  # Brings in QApplication, whose platform header declares X11's Display type; the firmware
  # headers of the emulator's reference frames declare the firmware's class Display.
  bench/emulator/startup.cpp
  # The window's side of the hal (clock, keys, trace): an object of its own, so that a program
  # taking other window parts with the headless host's hal (the language table editor's bench)
  # does not get a second hal with them.
  emulator/common/hostinputs.cpp
)

# GCC takes a batch's files for headers and warns about every type in an anonymous namespace
# that a class of another file uses; inside one batch the warning means nothing.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>)
endif()

# korvan_apply_unity_skip(): marks the KORVAN_UNITY_SKIP files in every target that compiles
# them. Called once, at the end of the top-level CMakeLists.txt.
function(korvan_apply_unity_skip)
  if(NOT KORVAN_UNITY)
    return()
  endif()
  set(_skip "")
  foreach(f ${KORVAN_UNITY_SKIP})
    list(APPEND _skip ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  _korvan_targets(_targets ${CMAKE_SOURCE_DIR})
  foreach(t ${_targets})
    get_target_property(_src ${t} SOURCES)
    get_target_property(_dir ${t} SOURCE_DIR)
    if(NOT _src)
      continue()
    endif()
    foreach(s ${_src})
      if(NOT IS_ABSOLUTE ${s})
        set(s ${_dir}/${s})
      endif()
      if(s IN_LIST _skip)
        set_source_files_properties(${s} TARGET_DIRECTORY ${t}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# What the test programs', benchmarks' and moc glue's own sources compile with in the sanitizer
# build: unoptimised, and without UBSan's null and alignment checks, which at -O0 guard every
# member access and reference and double the code of the test macros (a null dereference still
# stops the program under ASan; the code under test keeps every check).
set(KORVAN_OWN_SOURCE_OPTIONS -O0 -fno-sanitize=null,alignment)

# korvan_apply_moc_options(): moc's glue of every target (the one file that gathers the
# target's meta-object code, the largest translation unit of the Qt libraries) compiles
# with the tests' own options in the sanitizer build (above); ASan and the other checks stay.
# Called once, at the end of the top-level CMakeLists.txt.
function(korvan_apply_moc_options)
  if(NOT KORVAN_SANITIZE)
    return()
  endif()
  _korvan_targets(_targets ${CMAKE_SOURCE_DIR})
  foreach(t ${_targets})
    get_target_property(_moc ${t} AUTOMOC)
    get_target_property(_type ${t} TYPE)
    if(NOT _moc OR _type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_bin ${t} BINARY_DIR)
    set_source_files_properties(${_bin}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
      PROPERTIES COMPILE_OPTIONS "${KORVAN_OWN_SOURCE_OPTIONS}" SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()

# korvan_apply_bench_options(): in the sanitizer build the benchmarks only run once, at their
# shortest, to show they still build and run: their own sources compile unoptimised there, as
# the tests' do (the code they measure keeps the build's flags). An optimised tree (build/bench)
# keeps their flags. Called once, at the end of the top-level CMakeLists.txt.
function(korvan_apply_bench_options)
  if(NOT KORVAN_SANITIZE OR NOT TARGET bench_json)
    return()
  endif()
  _korvan_targets(_targets ${CMAKE_SOURCE_DIR}/bench)
  foreach(t ${_targets})
    get_target_property(_type ${t} TYPE)
    if(t MATCHES "^bench_" AND _type STREQUAL "EXECUTABLE")
      target_compile_options(${t} PRIVATE ${KORVAN_OWN_SOURCE_OPTIONS})
    endif()
  endforeach()
endfunction()

# _korvan_targets(<out> <dir>): the build-system targets of a folder and its subfolders.
function(_korvan_targets out dir)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${_subs})
    _korvan_targets(_st ${s})
    list(APPEND _t ${_st})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

# Precompiled Qt headers of the Qt libraries: the few that most of their files include, not
# the umbrella headers (those cost more to load in every batch than they save).
option(KORVAN_PCH "Precompile the headers of the Qt libraries and the test programs" ON)
set(KORVAN_QT_PCH <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QByteArray>
  <QtWidgets/QWidget> <QtWidgets/QDialog>)

# korvan_qt_pch(<target>): gives a Qt library the header above when it pays: compiling it costs
# about what parsing those headers costs three translation units, so a target of three unity
# batches or fewer goes without.
function(korvan_qt_pch target)
  if(NOT KORVAN_PCH)
    return()
  endif()
  get_target_property(_unity ${target} UNITY_BUILD)
  if(_unity)
    get_target_property(_src ${target} SOURCES)
    list(FILTER _src INCLUDE REGEX "\\.cpp$")
    list(LENGTH _src _n)
    math(EXPR _enough "3 * ${KORVAN_UNITY_BATCH}")
    if(_n LESS_EQUAL _enough)
      return()
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${KORVAN_QT_PCH})
endfunction()

# Precompiled header of the GoogleTest programs with Qt: compiled once (korvan_gtest_qt_pch)
# and reused by every such program (REUSE_FROM). The programs without Qt go without (see
# korvan_test_pch). A program's own definitions (its data folders, the programs it
# starts) are names these headers never use, so GCC and clang take the shared header with them;
# a definition or option that the header depends on (-fPIC, Qt's definitions) must be the same
# in every program. The header keeps
# what most of the programs' files include and nothing that depends on the Qt modules a program
# links (QtTest's header does).
set(KORVAN_GTEST_PCH <gtest/gtest.h> <string> <vector> <filesystem> <fstream> <sstream>
  <functional> <algorithm>)
set(KORVAN_GTEST_QT_PCH ${KORVAN_GTEST_PCH} <QtCore/QString> <QtCore/QByteArray> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QTemporaryDir> <QtCore/QProcess>
  <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QJsonArray>)

# _korvan_uses_qt(<out> <libs...>): whether any of the libraries brings in Qt6::Core.
function(_korvan_uses_qt out)
  set(_todo ${ARGN})
  set(_seen "")
  set(_qt FALSE)
  while(_todo)
    list(POP_FRONT _todo _lib)
    if(_lib IN_LIST _seen OR NOT TARGET ${_lib})
      continue()
    endif()
    list(APPEND _seen ${_lib})
    if(_lib MATCHES "^Qt6::")
      set(_qt TRUE)
      break()
    endif()
    get_target_property(_aliased ${_lib} ALIASED_TARGET)
    if(_aliased)
      list(APPEND _todo ${_aliased})
    endif()
    get_target_property(_deps ${_lib} INTERFACE_LINK_LIBRARIES)
    if(_deps)
      list(APPEND _todo ${_deps})
    endif()
  endwhile()
  set(${out} ${_qt} PARENT_SCOPE)
endfunction()

# _korvan_gtest_pch_target(<name> <qt>): the library that compiles one shared header, with the
# options of the test programs (cmake/Korvan.cmake, korvan_gtest).
function(_korvan_gtest_pch_target name qt)
  set(_src ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// Generated: the translation unit of the test programs' shared header.\n")
  add_library(${name} OBJECT ${_src})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  if(KORVAN_SANITIZE)
    target_compile_options(${name} PRIVATE ${KORVAN_OWN_SOURCE_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest)
  if(qt)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    target_compile_definitions(${name} PRIVATE _REENTRANT)
    target_precompile_headers(${name} PRIVATE ${KORVAN_GTEST_QT_PCH})
  else()
    target_precompile_headers(${name} PRIVATE ${KORVAN_GTEST_PCH})
  endif()
endfunction()

# korvan_test_pch(<target> <libs...>): gives a test program the shared header of its kind.
function(korvan_test_pch target)
  if(NOT KORVAN_PCH)
    return()
  endif()
  _korvan_uses_qt(_qt ${ARGN})
  # Without Qt a batch parses little besides GoogleTest, and loading the header costs about
  # what it saves (measured): those programs go without.
  if(NOT _qt)
    return()
  endif()
  # Most Qt programs get _REENTRANT from their libraries (SDL2's flags), and glibc's headers
  # test it, so the shared header is compiled with it and every Qt program defines it (g++
  # already selects the newer POSIX level it would ask for: it changes nothing else).
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  if(NOT TARGET korvan_gtest_qt_pch)
    _korvan_gtest_pch_target(korvan_gtest_qt_pch TRUE)
  endif()
  target_precompile_headers(${target} REUSE_FROM korvan_gtest_qt_pch)
endfunction()

# The linker. Linking the sanitized test programs and benchmarks with GNU ld takes a tenth of a
# cold build; lld (scripts/setup-deps.sh installs it) or mold link them several times faster.
# KORVAN_LINKER picks one by name; "auto" takes the first of lld and mold that the compiler can
# use, and keeps the compiler's default linker when there is neither.
set(KORVAN_LINKER auto CACHE STRING "Linker: auto (lld, then mold, then the default), lld, mold, gold, bfd or default")
include(CheckLinkerFlag)
if(KORVAN_LINKER STREQUAL "auto")
  set(_korvan_linkers lld mold)
elseif(KORVAN_LINKER STREQUAL "default")
  set(_korvan_linkers "")
else()
  set(_korvan_linkers ${KORVAN_LINKER})
endif()
set(KORVAN_LINKER_USED default)
foreach(_ld ${_korvan_linkers})
  check_linker_flag(CXX -fuse-ld=${_ld} KORVAN_HAVE_LD_${_ld})
  if(KORVAN_HAVE_LD_${_ld})
    add_link_options(-fuse-ld=${_ld})
    set(KORVAN_LINKER_USED ${_ld})
    break()
  elseif(NOT KORVAN_LINKER STREQUAL "auto")
    message(FATAL_ERROR "KORVAN_LINKER=${KORVAN_LINKER}: the compiler cannot link with it")
  endif()
endforeach()
message(STATUS "Linker: ${KORVAN_LINKER_USED}")
