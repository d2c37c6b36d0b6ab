# The flags Debian's dpkg-buildflags gives a package with every hardening
# feature on, for the program as it is shipped and tested. The sanitizer and
# fuzz builds keep their own instrumentation instead.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

if(ZB_SANITIZE OR ZB_FUZZ)
  return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
# No folder of the build machine in the programs or their symbols: two builds
# of one commit, wherever they ran, give the same bytes. The build folder
# comes second, since it may lie inside the sources and the last match wins.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
# Fortification needs the optimiser; a Debug build would only warn.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZB_HAS${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(-Wl,-z,relro -Wl,-z,now)
