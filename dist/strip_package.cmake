# Run by cpack on the staged package: strips the game's binary and its
# window's module as Debian's dh_strip does, the symbols and the compiler's
# notes too.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_DIRECTORY}/*/games/korvan2"
  "${CPACK_TEMPORARY_DIRECTORY}/*/bin/korvan2"
  "${CPACK_TEMPORARY_DIRECTORY}/*/korvan2-window.so")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${CPACK_KORVAN2_STRIP}" --strip-unneeded
      --remove-section=.comment --remove-section=.note "${binary}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${binary}")
  endif()
endforeach()
