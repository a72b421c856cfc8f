# Copies content/ into the build's content and removes what the source no longer has (a template a
# generator stopped writing would otherwise linger there, be loaded by the tests and be packed into a
# release). The fonts that cmake/Fonts.cmake copies in from the system stay.
#   cmake -DSRC=... -DDEST=... -P MirrorContent.cmake
file(GLOB_RECURSE built RELATIVE ${DEST} ${DEST}/*)
foreach(f ${built})
  if(NOT EXISTS ${SRC}/${f} AND NOT f MATCHES "^fonts/[^/]+\\.ttf$")
    file(REMOVE ${DEST}/${f})
  endif()
endforeach()
file(COPY ${SRC}/ DESTINATION ${DEST})
