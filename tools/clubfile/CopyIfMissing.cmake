# cmake -DSOURCE=<file> -DDESTINATION=<file> -P CopyIfMissing.cmake
# Puts the shipped club file beside the program unless one is there already: the copy beside a
# built program holds the saved games and champions of whoever plays it, and a rebuild must not
# wipe them.
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
