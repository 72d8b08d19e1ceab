# Finds the system libraries and wraps them as interface targets:
#   wx::base  - wxBase (strings, files, config, processes, timers, XML)
#   wx::gui   - the GUI libraries on GTK
#   sqlite3::sqlite3, onig::onig, sodium::sodium, gio::gio
# and gives reelkeep_without_gui(), which builds a target as wxBase code, and
# reelkeep_wxbase_headers(), which precompiles the common wxBase headers of a target.
find_package(PkgConfig REQUIRED)

find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(reelkeep_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  # Whether an object is wxBase code is the target's own choice (reelkeep_without_gui),
  # never passed on to the targets that link it.
  list(REMOVE_ITEM cxxflags "-DwxUSE_GUI=0")
  # wx headers are system headers: our own warnings stay readable.
  list(TRANSFORM cxxflags REPLACE "^-I(.*)$" "SHELL:-isystem \\1")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_compile_options(${name} INTERFACE ${cxxflags})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

reelkeep_wx_target(wx_base_if "base,xml")
reelkeep_wx_target(wx_gui_if "core,base,html,adv,xml,aui")
add_library(wx::base ALIAS wx_base_if)
add_library(wx::gui ALIAS wx_gui_if)

# Builds target as wxBase code, as wxBase itself is built: a window header does not
# compile in it, and (for a library) a check program links all of its objects against
# the wxBase libraries alone, so a use of a GUI class fails the build.
function(reelkeep_without_gui target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set(main ${CMAKE_BINARY_DIR}/check_main.cpp)
    if(NOT EXISTS ${main})
      file(WRITE ${main} "int main() { return 0; }\n")
    endif()
    add_executable(${target}_links_wxbase ${main})
    target_link_libraries(${target}_links_wxbase PRIVATE
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>" wx::base)
    set_target_properties(${target}_links_wxbase PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks)
  endif()
endfunction()

# The wx headers that most wxBase sources include, parsed once per library.
function(reelkeep_wxbase_headers target)
  target_precompile_headers(${target} PRIVATE
    <wx/arrstr.h> <wx/filefn.h> <wx/filename.h> <wx/intl.h> <wx/list.h> <wx/log.h>
    <wx/string.h> <wx/utils.h>)
endfunction()

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
pkg_check_modules(ONIG REQUIRED IMPORTED_TARGET GLOBAL oniguruma)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET GLOBAL gio-2.0)
add_library(sqlite3::sqlite3 ALIAS PkgConfig::SQLITE3)
add_library(onig::onig ALIAS PkgConfig::ONIG)
add_library(sodium::sodium ALIAS PkgConfig::SODIUM)
add_library(gio::gio ALIAS PkgConfig::GIO)

find_program(FFMPEG_EXECUTABLE ffmpeg)
find_program(MPLAYER_EXECUTABLE mplayer)
find_program(SQLITE3_SHELL sqlite3)
