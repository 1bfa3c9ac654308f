# Modules: one static library per source folder, globbed, so a new file needs no CMake edit.
#
#   tessera_module(<name> [DIRS <folder>...] [FLAT <folder>...] [DEPS <modules or libraries>...])
#     builds lib <name> from <folder>/**.cpp (FLAT: <folder>/*.cpp only); its tests are
#     tests/<folder>/**.cpp (FLAT: tests/<folder>/*.cpp).
#   tessera_layer(<layer> <modules>...)
#     an interface target that links every module of one layer.
#
# Tests of each module become an object library; the layer's test executable
# (tests/<layer>) links them all and is the one registered with CTest. A module's own
# test executable test_<name> exists for fast work on one module.

set(TESSERA_WARNINGS -Wall -Wextra)

function(tessera_warnings target)
  target_compile_options(${target} PRIVATE ${TESSERA_WARNINGS})
  if(TESSERA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(tessera_module name)
  cmake_parse_arguments(M "" "" "DIRS;FLAT;DEPS" ${ARGN})
  set(srcs)
  set(hdrs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
    list(APPEND hdrs ${h})
  endforeach()
  # FLAT folders take only their own files, not those of their subfolders (other modules).
  foreach(d ${M_FLAT})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB h CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
    list(APPEND hdrs ${h})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    tessera_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TESSERA_MODULES ${name})
  set_property(GLOBAL PROPERTY TESSERA_MODULE_DIRS_${name} ${M_DIRS})
  set_property(GLOBAL PROPERTY TESSERA_MODULE_FLAT_${name} ${M_FLAT})
endfunction()

function(tessera_layer layer)
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${ARGN})
  set_property(GLOBAL PROPERTY TESSERA_LAYER_${layer} ${ARGN})
endfunction()

# Called from tests/: one object library per module with tests, a test_<module> executable,
# and one <layer>_tests executable registered with CTest.
function(tessera_layer_tests layer)
  get_property(modules GLOBAL PROPERTY TESSERA_LAYER_${layer})
  set(objects)
  set(links)
  foreach(m ${modules})
    get_property(dirs GLOBAL PROPERTY TESSERA_MODULE_DIRS_${m})
    get_property(flat GLOBAL PROPERTY TESSERA_MODULE_FLAT_${m})
    set(tsrcs)
    foreach(d ${dirs})
      file(GLOB_RECURSE t CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
      list(APPEND tsrcs ${t})
    endforeach()
    foreach(d ${flat})
      file(GLOB t CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
      list(APPEND tsrcs ${t})
    endforeach()
    if(tsrcs)
      add_library(tests_${m} OBJECT ${tsrcs})
      target_link_libraries(tests_${m} PUBLIC ${m} tessera_testsupport GTest::gtest GTest::gmock)
      tessera_warnings(tests_${m})
      add_executable(test_${m} $<TARGET_OBJECTS:tests_${m}>)
      target_link_libraries(test_${m} PRIVATE tests_${m} GTest::gtest_main)
      list(APPEND objects $<TARGET_OBJECTS:tests_${m}>)
      list(APPEND links tests_${m})
    endif()
  endforeach()
  if(objects)
    add_executable(${layer}_tests ${objects})
    target_link_libraries(${layer}_tests PRIVATE ${links} GTest::gtest_main)
    gtest_discover_tests(${layer}_tests
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TESSERA_ASSETS=${CMAKE_SOURCE_DIR}/assets;TESSERA_GENERATED_ASSETS=${CMAKE_BINARY_DIR}/assets")
  endif()
endfunction()
