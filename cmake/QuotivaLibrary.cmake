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

# Stops the configuration when a source file under one of the folders includes `header`.
function(quotiva_check_not_included header)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE sources ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(source ${sources})
      file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${header}[\">]")
      if(hits)
        message(FATAL_ERROR "${source} must not include ${header}")
      endif()
    endforeach()
  endforeach()
endfunction()

# quotiva_check_not_linked(<lib> <targets...>): stops the configuration when one of the targets
# (a program or a library) reaches `lib` through its links. What the program loads only when
# first needed (a module) must not be linked into it by way of another library.
function(quotiva_check_not_linked unwanted)
  foreach(top ${ARGN})
    get_target_property(pending ${top} LINK_LIBRARIES)
    if(NOT pending)
      set(pending "")
    endif()
    set(seen "")
    while(pending)
      list(POP_FRONT pending lib)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib IN_LIST seen OR NOT TARGET ${lib})
        continue()
      endif()
      list(APPEND seen ${lib})
      if(lib STREQUAL unwanted)
        message(FATAL_ERROR "${top} must not link ${unwanted}: it is loaded when first needed")
      endif()
      get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endwhile()
  endforeach()
endfunction()

# quotiva_module(<name> <sources...>): a module the program loads when it is first needed, a
# library of its own that shares no library with the program: only the interface headers of the
# platform layer are on its include path. It is written to modules/ under the folder of the
# program's executable, where the program looks for it, and its size and SHA-256 as linked are
# recorded beside it after every link (cmake/record_module.cmake): the program loads only a module
# that matches them, since loading a damaged one (a copy cut short) can end the program. Kept
# beside the module rather than in the program, so that a module rebuilt on its own is recorded
# with it and still loads.
function(quotiva_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/modules)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${name}>
      -P ${PROJECT_SOURCE_DIR}/cmake/record_module.cmake
    VERBATIM)
endfunction()

# quotiva_uses_pdf_module(<target>): a test or benchmark that produces PDF documents. It does not
# run from the program's folder, so it is told where the build wrote the PDF forms module
# (QUOTIVA_PDF_MODULE, for SetPdfModulePath), and the module is built before it.
function(quotiva_uses_pdf_module target)
  add_dependencies(${target} quotiva_pdf)
  target_compile_definitions(${target} PRIVATE QUOTIVA_PDF_MODULE="$<TARGET_FILE:quotiva_pdf>")
endfunction()

# quotiva_uses_print_module(<target>): a test or benchmark that prints. It does not run from the
# program's folder, so it is told where the build wrote the print module (QUOTIVA_PRINT_MODULE,
# for SetPrintModulePath), and the module is built before it.
function(quotiva_uses_print_module target)
  add_dependencies(${target} quotiva_print)
  target_compile_definitions(${target} PRIVATE QUOTIVA_PRINT_MODULE="$<TARGET_FILE:quotiva_print>")
endfunction()
