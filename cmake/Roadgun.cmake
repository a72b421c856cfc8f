# rg_library(NAME folder-target DEPS ...): one static library per folder, from every .cpp in it.
# Behaviours register themselves at static initialisation, so executables link these libraries
# whole (rg_link_layers) to keep the registrations the linker would otherwise drop.
function(rg_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY RG_LAYERS ${name})
endfunction()

# Links every layer library whole into an executable (the registrations live in object files
# nothing else references), then normally for their include paths and dependencies.
function(rg_link_layers target)
  get_property(layers GLOBAL PROPERTY RG_LAYERS)
  set(whole "")
  foreach(layer ${layers})
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND whole "$<TARGET_FILE:${layer}>")
      add_dependencies(${target} ${layer})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${whole} "-Wl,--no-whole-archive" ${layers})
endfunction()
