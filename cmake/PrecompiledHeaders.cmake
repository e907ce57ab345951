# Nearly every file of a target starts by reading the same Qt, standard and
# test headers. Each target parses them once, into a precompiled header that
# its files read first: each file then compiles a tenth to a quarter sooner,
# for a header of 150 to 200 MB per target made once.
option(DV_PRECOMPILE_HEADERS "Parse the headers common to a target's files once per target" ON)

if(DV_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache caches files compiled with a precompiled header only when told
  # that the header's macros and time stamps do not change its results.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(DV_COMMON_HEADERS
  <algorithm> <functional> <memory> <optional> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QRegularExpression>
  <QSet> <QString> <QStringList>)
set(DV_COMMON_WIDGET_HEADERS
  <QAction> <QApplication> <QBoxLayout> <QLabel> <QLineEdit> <QMenu> <QPushButton> <QWidget>)
set(DV_COMMON_TEST_HEADERS <gtest/gtest.h> <QTemporaryDir>)

# dv_precompile_headers(target [WIDGETS] [TEST]): the common headers, with
# those of widgets for a target that links them and those of tests for a
# test program.
function(dv_precompile_headers target)
  cmake_parse_arguments(P "WIDGETS;TEST" "" "" ${ARGN})
  if(NOT DV_PRECOMPILE_HEADERS)
    return()
  endif()
  set(headers ${DV_COMMON_HEADERS})
  if(P_WIDGETS)
    list(APPEND headers ${DV_COMMON_WIDGET_HEADERS})
  endif()
  if(P_TEST)
    list(APPEND headers ${DV_COMMON_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
