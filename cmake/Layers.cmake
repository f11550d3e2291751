# Layering as a build rule. A library's headers are named by their folder ("engine/ZR_Buffer.h"),
# yet no library exports src/ (nor platform/): each exports a folder of its own in the build tree,
# include/<folder>, that holds one link, <folder>, to its source folder. A header can so be named
# only by a library that exports its folder or links one that does: an engine file that includes a
# widget header, or a portable file that includes a platform one, fails to compile, while every
# include of a layer below keeps working unchanged.

# zr_export_headers(target folder [source_dir]): target and whoever links it name the headers of
# source_dir (src/<folder> unless given) "<folder>/...".
function(zr_export_headers target folder)
  set(source_dir ${CMAKE_SOURCE_DIR}/src/${folder})
  if(ARGC GREATER 2)
    set(source_dir ${ARGV2})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${source_dir} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
