# Shared build helpers. Every folder globs its own sources, so adding a file never
# means editing another folder's build script.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()

# qv_core_library(NAME DEPS...) builds the folder's *.cpp into a static library
# qv_NAME. Files named win32_*.cpp are compiled only for Windows, posix_*.cpp only elsewhere.
function(qv_filter_platform_sources var)
  set(_l ${${var}})
  if(WIN32)
    list(FILTER _l EXCLUDE REGEX "/posix_[^/]*\\.cpp$")
  else()
    list(FILTER _l EXCLUDE REGEX "/win32_[^/]*\\.cpp$")
  endif()
  set(${var} ${_l} PARENT_SCOPE)
endfunction()

function(qv_core_library name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qv_filter_platform_sources(_srcs)
  if(_srcs)
    add_library(qv_${name} STATIC ${_srcs})
    set(_scope PUBLIC)
  else()
    add_library(qv_${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(qv_${name} ${_scope} ${PROJECT_SOURCE_DIR}/src)
  if(_srcs)
    target_compile_options(qv_${name} PRIVATE ${QV_WARNINGS})
  endif()
  if(ARGN)
    target_link_libraries(qv_${name} ${_scope} ${ARGN})
  endif()
endfunction()

# qv_apply_warnings(TARGET) for executables of our own.
function(qv_apply_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
