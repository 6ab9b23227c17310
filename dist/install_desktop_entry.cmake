# Run by the install: writes the menu entry with the installed binary's
# full path for @KORVAN2_BINARY@ (TryExec, a plain string) and
# @KORVAN2_EXEC_BINARY@ (Exec, quoted as its syntax asks when the path has
# more than letters, digits and "/._+-"), and installs it. Set by the caller:
# KORVAN2_DESKTOP_ENTRY (the entry's source), KORVAN2_DESKTOP_WORK (a
# directory for the written entry), KORVAN2_BINDIR (the binary's directory,
# relative to the prefix or absolute), KORVAN2_APPLICATIONS_DIR (likewise,
# the menu entries' directory), and CMAKE_INSTALL_PREFIX.
foreach(dir KORVAN2_BINDIR KORVAN2_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(binary "${KORVAN2_BINDIR}/korvan2")
# Every backslash of a desktop entry's value is written twice.
string(REPLACE "\\" "\\\\" KORVAN2_BINARY "${binary}")
if(binary MATCHES "^[A-Za-z0-9/._+-]+$")
  set(KORVAN2_EXEC_BINARY "${binary}")
else()
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" quoted "${binary}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(KORVAN2_EXEC_BINARY "\"${quoted}\"")
endif()
# file(INSTALL) goes by the files' times, and would take an entry written
# for another path as already installed: the old one goes first.
get_filename_component(name "${KORVAN2_DESKTOP_ENTRY}" NAME)
set(entry "${KORVAN2_DESKTOP_WORK}/${name}")
configure_file("${KORVAN2_DESKTOP_ENTRY}" "${entry}" @ONLY)
file(REMOVE "$ENV{DESTDIR}${KORVAN2_APPLICATIONS_DIR}/${name}")
file(INSTALL "${entry}" DESTINATION "${KORVAN2_APPLICATIONS_DIR}"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
