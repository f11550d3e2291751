# The picture resources zr_artgen writes, by file; the resource name is the file name without
# its extension (.zrif: still picture, .zrvf: animation strip).
set(QORM_PICTURES
  ALT.zrif AMT.zrif ART.zrif ALM.zrif ARM.zrif ALB.zrif AMB.zrif ARB.zrif
  GLT.zrif GMT.zrif GRT.zrif GLM.zrif GRM.zrif GLB.zrif GMB.zrif GRB.zrif GMM.zrif
  BGND.zrif LOGOTYPE.zrif I41X89.zrif I91X17.zrif
  BIG.zrvf KNOB.zrvf TUNE.zrvf BUT.zrvf LOAD.zrvf PEEK.zrvf SAVE.zrvf
)
# Every picture is drawn again at each further scale factor (src/gfx/ZR_Scale.h, in percent), as
# NAME_PERCENT beside NAME.
set(QORM_PICTURE_SCALES 125 150 175 200)
set(QORM_PICTURE_FILES ${QORM_PICTURES})
foreach(percent IN LISTS QORM_PICTURE_SCALES)
  list(TRANSFORM QORM_PICTURES REPLACE "^([A-Z0-9]+)\\." "\\1_${percent}." OUTPUT_VARIABLE scaled)
  list(APPEND QORM_PICTURE_FILES ${scaled})
endforeach()
# The standalone host's window icon, written beside them.
set(QORM_ICON_FILE icon.ico)

# What the pictures are drawn from, relative to assets/: the generator's sources, and every header
# and build file whose change changes a picture. A cross build draws the pictures again when one of
# these changes, and only then.
set(QORM_ART_SOURCES
  zr_artgen.cpp Buttons.cpp Canvas.cpp Icon.cpp Knob.cpp Lettering.cpp Logo.cpp Meters.cpp Panel.cpp
  Slider.cpp ZR_encode.cpp
)
set(QORM_ART_INPUTS ${QORM_ART_SOURCES}
  Buttons.h Canvas.h Icon.h Knob.h Lettering.h Logo.h Meters.h Panel.h Slider.h Style.h ZR_encode.h
  ../src/gfx/ZR_Pix_A32.h ../src/gfx/ZR_format.h ../src/gfx/ZR_Scale.h
  CMakeLists.txt pictures.cmake ../cmake/Warnings.cmake
)
