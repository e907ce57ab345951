# cmake -DSOURCE=file -DTARGET=file -P CopyIfMissing.cmake
# Copies SOURCE to TARGET unless TARGET exists: what the user changed stays.
if(NOT EXISTS "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
