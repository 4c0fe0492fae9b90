# quotiva_library(<name> [QT] DEPENDS <libs...>): one static library of every .cpp file in the
# calling folder, with the folder's parent on the include path. QT turns on moc. A folder that
# holds only headers so far gives an interface library.
function(quotiva_library name)
  cmake_parse_arguments(arg "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  if(arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
endfunction()

# quotiva_check_no_widgets(<targets...>): stops the configuration when one of the libraries
# reaches, through its links, a widget library (Qt Widgets, Gui or Print Support, or our own
# platform or windows layer). The libraries below the windows produce and decide; only the
# windows and the program show.
function(quotiva_check_no_widgets)
  foreach(top ${ARGN})
    set(pending ${top})
    set(seen "")
    while(pending)
      list(POP_FRONT pending lib)
      if(lib IN_LIST seen OR NOT TARGET ${lib})
        continue()
      endif()
      list(APPEND seen ${lib})
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        set(lib ${aliased})
      endif()
      if(lib MATCHES "^Qt6::(Widgets|Gui|PrintSupport)(Private)?$"
         OR lib STREQUAL "quotiva_platform" OR lib STREQUAL "quotiva_windows")
        message(FATAL_ERROR "${top} must not depend on widget code, but it links ${lib}")
      endif()
      get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
      if(links)
        foreach(link ${links})
          # Generator expressions of the form $<LINK_ONLY:x> name a link all the same.
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
          list(APPEND pending ${link})
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
