# Read by cpack before it packs: the time that the package's files and
# archives carry. A SOURCE_DATE_EPOCH from the environment wins; else the
# time of the source tree's last commit; else, outside git, the date of the
# Debian changelog's top entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "")
  find_program(git git)
  if(git)
    execute_process(COMMAND "${git}" -C "${CPACK_KORVAN2_SOURCE_DIR}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(STRINGS "${CPACK_KORVAN2_CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" day "${trailer}")
    execute_process(COMMAND date -d "${day}" +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "no SOURCE_DATE_EPOCH, no git, and no date in ${CPACK_KORVAN2_CHANGELOG}")
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
