# zb_library(NAME [SOURCES file...] [EXCLUDE name...] [HEADERS file...]
#            [INTERNAL folder] [DEPS lib...]): a static library of the given
# sources, else of every .cpp in the calling folder but main.cpp and the
# EXCLUDE names. Dependencies are linked privately: their include paths (Qt's
# above all) stay with the library that names them.
#
# Its public headers are those of its sources' names (every header of the
# folder when no SOURCES are given, but the EXCLUDE names and the headers of
# excluded sources), and the HEADERS. They are reached through an include
# root of the library's own in the build folder, which holds only them, under
# the folder's name: includes read "store/RecordStore.h", and a library finds
# the headers of itself and of what it links, nothing else. The headers of
# the INTERNAL subfolder go into a root of their own, which the library and
# whatever links NAME_internal sees.
function(zb_library name)
  cmake_parse_arguments(ARG "" "INTERNAL" "SOURCES;EXCLUDE;HEADERS;DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${dir}/ OUTPUT_VARIABLE sources)
    list(TRANSFORM ARG_SOURCES REPLACE "\\.cpp$" ".h" OUTPUT_VARIABLE headers)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
    foreach(excluded ${ARG_EXCLUDE})
      list(REMOVE_ITEM sources ${dir}/${excluded})
      string(REGEX REPLACE "\\.cpp$" ".h" excluded ${excluded})
      list(REMOVE_ITEM headers ${excluded})
    endforeach()
  endif()
  list(APPEND headers ${ARG_HEADERS})
  zb_include_root(${name} "${headers}" root)
  set_property(GLOBAL APPEND PROPERTY ZB_LIBRARIES ${name})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(ARG_INTERNAL)
    file(GLOB internal CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/${ARG_INTERNAL}/*.h)
    zb_include_root(${name}_internal "${internal}" internal_root)
    add_library(${name}_internal INTERFACE)
    target_include_directories(${name}_internal INTERFACE ${internal_root})
    target_link_libraries(${name} PRIVATE ${name}_internal)
  endif()
endfunction()

# Fills the include root of NAME with links to the given headers of the
# calling folder and sets OUT to it. The headers' include names go into the
# global property ZB_HEADERS_<NAME>, for the layer test.
function(zb_include_root name headers out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  # Links to headers that are gone must not outlive them.
  file(REMOVE_RECURSE ${root})
  set(names)
  foreach(header ${headers})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      continue()
    endif()
    get_filename_component(sub ${folder}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${root}/${sub})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    list(APPEND names ${folder}/${header})
  endforeach()
  set_property(GLOBAL PROPERTY ZB_HEADERS_${name} ${names})
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# zb_test_suite(NAME DEPS ...): one GoogleTest executable of every *_test.cpp
# in the calling folder, plus the shared fixtures of tests/support.
function(zb_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zb_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()
