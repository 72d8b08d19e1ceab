# The program folder: one runnable folder with the programs, the files that stand
# beside the program (images, icon, template database, manual) and cores/ with
# Framepick and links to the system ffmpeg and mplayer. Tests and the run script use it.
set(REELKEEP_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program CACHE INTERNAL "")
set(REELKEEP_CORES_DIR ${REELKEEP_PROGRAM_DIR}/cores CACHE INTERNAL "")
file(MAKE_DIRECTORY ${REELKEEP_CORES_DIR})

# Everything that lands in the program folder hangs below this target.
add_custom_target(program_folder ALL)

# Places a program target in the program folder (or in cores/ with CORES).
function(reelkeep_program_output target)
  cmake_parse_arguments(arg "CORES" "" "" ${ARGN})
  if(arg_CORES)
    set(dir ${REELKEEP_CORES_DIR})
  else()
    set(dir ${REELKEEP_PROGRAM_DIR})
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  add_dependencies(program_folder ${target})
endfunction()

# Copies a file of the source tree beside the program; the copy is kept up to date.
function(reelkeep_program_file source)
  get_filename_component(name ${source} NAME)
  set(out ${REELKEEP_PROGRAM_DIR}/${name})
  string(MAKE_C_IDENTIFIER "copy_${name}" tgt)
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${out}
                     DEPENDS ${source} VERBATIM)
  add_custom_target(${tgt} DEPENDS ${out})
  add_dependencies(program_folder ${tgt})
endfunction()

# cores/ffmpeg and cores/mplayer are links to the system programs.
set(links_cmd)
foreach(tool ffmpeg mplayer)
  string(TOUPPER ${tool} up)
  if(${up}_EXECUTABLE)
    list(APPEND links_cmd COMMAND ${CMAKE_COMMAND} -E create_symlink ${${up}_EXECUTABLE} ${REELKEEP_CORES_DIR}/${tool})
  else()
    message(WARNING "${tool} not found: cores/${tool} will be missing")
  endif()
endforeach()
add_custom_target(cores_links ${links_cmd} VERBATIM)
add_dependencies(program_folder cores_links)
