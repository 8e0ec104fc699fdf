# cmake -DHELP2MAN=... -DPROGRAM=... -DNAME=... -DVERSION=... -DOUTPUT=x.1.gz -P manpage.cmake
# Writes a program's manual page from its --help. For a program with commands
# (a "Commands:" list in its --help), each command's own --help follows. A
# "usage:" line becomes the SYNOPSIS, and a list of boards ("Boards (by iNES
# mapper number):", the last part of the help) a BOARDS section of its own,
# one board a line.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{LANGUAGE} "")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# Verbatim roff: backslashes and minus signs escaped, no line taken for a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

get_filename_component(page ${OUTPUT} NAME_WLE)
set(include_file ${OUTPUT}.include)
file(WRITE ${include_file} "")
set(include_option)

# help2man takes only "Usage:" for the synopsis.
string(REGEX REPLACE "^usage:" "Usage:" help "${help}")
set(boards_heading "Boards (by iNES mapper number):\n")
string(FIND "${help}" "\n${boards_heading}" boards_at)
if(NOT boards_at EQUAL -1)
  string(SUBSTRING "${help}" ${boards_at} -1 boards)
  string(SUBSTRING "${help}" 0 ${boards_at} help)
  string(APPEND help "\n")
  string(REPLACE "\n${boards_heading}" "" boards "${boards}")
  set(include_option --include=${include_file})
  file(APPEND ${include_file} "[BOARDS]\nThe boards it simulates, by iNES mapper number:\n.PD 0\n")
  # A semicolon would split CMake's list of lines.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" boards "${boards}")
  string(REGEX MATCHALL "  [0-9]+ +[^\n]+" board_lines "${boards}")
  foreach(line ${board_lines})
    string(REGEX REPLACE "^  ([0-9]+) +(.*)$" "\\1" number "${line}")
    string(REGEX REPLACE "^  ([0-9]+) +(.*)$" "\\2" text "${line}")
    string(REPLACE "${semicolon}" ";" text "${text}")
    roff_text(text "${text}")
    file(APPEND ${include_file} ".TP 6\n${number}\n${text}\n")
  endforeach()
  file(APPEND ${include_file} ".PD\n")
endif()
string(REGEX MATCH "Commands:\n(  [^\n]*\n)+" command_list "${help}")
if(command_list)
  set(include_option --include=${include_file})
  file(APPEND ${include_file} "[COMMANDS IN DETAIL]\n")
  string(REGEX MATCHALL "\n  [a-z][a-z-]*" commands "${command_list}")
  foreach(command ${commands})
    string(STRIP "${command}" command)
    execute_process(COMMAND ${PROGRAM} ${command} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${command} --help failed (${status})")
    endif()
    roff_text(text "${text}")
    file(APPEND ${include_file} ".SS ${command}\n.nf\n${text}.fi\n")
  endforeach()
endif()

# help2man reads the help as changed above from a stand-in of the program's name.
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
get_filename_component(program_name ${PROGRAM} NAME)
set(stand_in_dir ${out_dir}/${page}.help)
file(MAKE_DIRECTORY ${stand_in_dir})
file(WRITE ${stand_in_dir}/help.txt "${help}")
file(WRITE ${stand_in_dir}/${program_name} "#!/bin/sh\nexec cat '${stand_in_dir}/help.txt'\n")
file(CHMOD ${stand_in_dir}/${program_name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(page_file ${out_dir}/${page})
execute_process(
  COMMAND ${HELP2MAN} --no-info --version-string=${VERSION} --name=${NAME}
          --section=1 ${include_option} --output=${page_file} ${stand_in_dir}/${program_name}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${PROGRAM}")
endif()
execute_process(COMMAND gzip -9nf ${page_file} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${page_file}")
endif()
