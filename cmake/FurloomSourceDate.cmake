# The date of the sources, which the About box shows as the build time and the
# package gives its files: SOURCE_DATE_EPOCH when set (reproducible builds),
# else the last commit's time, else the time of the first configure of this
# build tree (kept in the cache). Never the time of this configure: that would
# make every configure recompile what shows it and every build differ.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(furloom_source_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE furloom_source_epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE furloom_git_failed)
    if(furloom_git_failed)
      unset(furloom_source_epoch)
    endif()
  endif()
endif()
if(NOT furloom_source_epoch MATCHES "^[0-9]+$")
  if(NOT DEFINED FURLOOM_FIRST_CONFIGURE_EPOCH)
    string(TIMESTAMP now "%s" UTC)
    set(FURLOOM_FIRST_CONFIGURE_EPOCH "${now}" CACHE INTERNAL "When this build tree was first configured")
  endif()
  set(furloom_source_epoch "${FURLOOM_FIRST_CONFIGURE_EPOCH}")
endif()
set(FURLOOM_SOURCE_EPOCH "${furloom_source_epoch}")
# string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH names, when it is set.
set(furloom_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${FURLOOM_SOURCE_EPOCH}")
string(TIMESTAMP FURLOOM_SOURCE_TIME "%Y-%m-%d %H:%M:%S" UTC)
if(furloom_saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${furloom_saved_epoch}")
endif()
