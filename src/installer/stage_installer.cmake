# cmake -D... -P stage_installer.cmake: lays out what the installer ships and
# makes LumoraInst.exe from it with makensis when any of it changed.
#   PROGRAM_DIR  the Windows program folder (vitrine.exe, vitrine-cli.exe, template/)
#   STAGE        the folder to lay the shipped files out in
#   ICONV        iconv, for the read-me in Shift-JIS
#   ICON         the program's icon (.ico), the installer's too
#   SOURCE_DIR   this folder (lumora.nsi and what it includes, readme.txt)
#   MAKENSIS     makensis;  VERSION  the project's version;  VERSION_QUAD  the same as Windows' four numbers;
#   OUTFILE      the installer
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})

# The programs as the build ships them: stripped, their symbols kept apart.
foreach(program vitrine.exe vitrine-cli.exe)
  file(COPY ${PROGRAM_DIR}/${program} DESTINATION ${STAGE})
endforeach()
file(COPY ${PROGRAM_DIR}/template DESTINATION ${STAGE})

# The read-me: Shift-JIS with CR LF line ends, as Windows' Notepad reads it
# on a Japanese system.
file(READ ${SOURCE_DIR}/readme.txt readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${STAGE}/readme.utf8 "${readme}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 -o ${STAGE}/readme.txt ${STAGE}/readme.utf8
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not convert the read-me to Shift-JIS")
endif()
file(REMOVE ${STAGE}/readme.utf8)

# The manifest of the shipped templates (see shipped_templates.nsh), and the
# folders they lie in, deepest first, for the removal of empty ones.
file(GLOB_RECURSE templates RELATIVE ${STAGE} ${STAGE}/template/*)
list(SORT templates)
set(manifest "")
set(folders "")
foreach(file IN LISTS templates)
  file(SHA256 ${STAGE}/${file} sum)
  string(REPLACE "/" "\\" windows_path "${file}")
  string(APPEND manifest "${sum}  ${windows_path}\r\n")
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
file(WRITE ${STAGE}/shipped-templates.sha256 "${manifest}")
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
set(removal "; Written by the build: the shipped template folders, deepest first.\n")
string(APPEND removal "!macro REMOVE_EMPTY_TEMPLATE_FOLDERS\n")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_path "${folder}")
  string(APPEND removal "  RMDir \"$INSTDIR\\${windows_path}\"\n")
endforeach()
string(APPEND removal "!macroend\n")
file(WRITE ${STAGE}/../template_folders.nsh "${removal}")

# Each shipped template the folder does not hold yet (an owner's own version
# stays), copied under a temporary name and then renamed: an install stopped
# part way leaves no half-written file under a template's name, which a later
# install would keep as the owner's.
set(install "; Written by the build: the shipped templates, each whole or not at all.\n")
string(APPEND install "!macro INSTALL_SHIPPED_TEMPLATES\n")
set(ascending ${folders})
list(REVERSE ascending)
foreach(folder IN LISTS ascending)
  string(REPLACE "/" "\\" windows_path "${folder}")
  string(APPEND install "  CreateDirectory \"$INSTDIR\\${windows_path}\"\n")
endforeach()
foreach(file IN LISTS templates)
  string(REPLACE "/" "\\" windows_path "${file}")
  string(APPEND install "  \${IfNot} \${FileExists} \"$INSTDIR\\${windows_path}\"\n")
  string(APPEND install "    File \"/oname=$INSTDIR\\${windows_path}.partial\" \"${STAGE}/${file}\"\n")
  string(APPEND install "    Rename \"$INSTDIR\\${windows_path}.partial\" \"$INSTDIR\\${windows_path}\"\n")
  string(APPEND install "  \${EndIf}\n")
endforeach()
string(APPEND install "!macroend\n")
file(WRITE ${STAGE}/../template_files.nsh "${install}")

# makensis only when something it reads changed: it takes some seconds.
set(inputs ${ICON} ${STAGE}/../template_folders.nsh ${STAGE}/../template_files.nsh)
file(GLOB_RECURSE staged ${STAGE}/*)
file(GLOB sources ${SOURCE_DIR}/*.nsi ${SOURCE_DIR}/*.nsh)
list(SORT staged)
list(SORT sources)
set(digest "${VERSION}")
foreach(file IN LISTS inputs staged sources)
  file(SHA256 ${file} sum)
  file(RELATIVE_PATH name ${STAGE} ${file})
  string(APPEND digest "\n${name} ${sum}")
endforeach()
set(stamp ${OUTFILE}.inputs)
if(EXISTS ${OUTFILE} AND EXISTS ${stamp})
  file(READ ${stamp} previous)
  if(previous STREQUAL digest)
    return()
  endif()
endif()

get_filename_component(out_dir ${OUTFILE} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(REMOVE ${stamp})
execute_process(
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -NOCD
    -DVERSION=${VERSION} -DVERSION_QUAD=${VERSION_QUAD}
    -DSTAGE=${STAGE} -DICON=${ICON} -DOUTFILE=${OUTFILE}
    "-X!addincludedir ${STAGE}/.." "-X!addincludedir ${SOURCE_DIR}"
    ${SOURCE_DIR}/lumora.nsi
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "makensis could not make ${OUTFILE}")
endif()
file(WRITE ${stamp} "${digest}")
