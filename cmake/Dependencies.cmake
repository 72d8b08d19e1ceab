# Finds the system libraries and wraps them as interface targets:
#   wx::base  - wxBase (strings, files, config, processes, timers, XML)
#   wx::gui   - the GUI libraries on GTK
#   sqlite3::sqlite3, onig::onig, sodium::sodium, gio::gio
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
  # The GUI flags are used everywhere so that every object sees the same wx headers.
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
