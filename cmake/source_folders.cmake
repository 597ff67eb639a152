# add_source_folders(FOLDER...): builds each folder of the current directory
# in the order given (bottom level first); each folder's CMakeLists.txt adds
# its sources to the library. A folder holding sources that is not in the
# list stops the configure step instead of leaving its sources out.
function(add_source_folders)
  set(folders ${ARGN})
  foreach(folder ${folders})
    add_subdirectory(${folder})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(src ${sources})
    get_filename_component(folder ${src} DIRECTORY)
    if(NOT folder IN_LIST folders)
      message(FATAL_ERROR "${here}/${folder} is not built: add it to ${here}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
