# The interface font comes from Debian's packages (scripts/setup.sh installs them);
# it is copied into the build's content at configure time.
set(RG_FONT_DIR ${CMAKE_BINARY_DIR}/content/fonts)
file(MAKE_DIRECTORY ${RG_FONT_DIR})
foreach(font
    /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(EXISTS ${font})
    file(COPY ${font} DESTINATION ${RG_FONT_DIR})
  else()
    message(WARNING "Font ${font} is missing: run scripts/setup.sh")
  endif()
endforeach()
