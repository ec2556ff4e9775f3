# Checks that the notices in NOTICES cover exactly what the launcher ships: every library that
# the built LAUNCHER links (its NEEDED entries, read with OBJDUMP), every package of the Windows
# build (VCPKG_MANIFEST and what vcpkg's static ports link in besides) and every font package of
# PACKAGE_JSON; and that no component in the notices is left without one of those.
#   cmake -DLAUNCHER=... -DOBJDUMP=... -DNOTICES=... -DVCPKG_MANIFEST=... -DPACKAGE_JSON=... -P
cmake_minimum_required(VERSION 3.25)

# Regular expression of a linked library's file name, then the notice that covers it; "-" for
# the system's C and C++ runtime, which the launcher does not ship.
set(linked_libraries
  "^libQt6(Core|Gui|Widgets)\\.so" "Qt 6: Qt Base"
  "^libQt6(Qml|Quick)\\.so" "Qt 6: Qt Declarative"
  "^libcurl\\.so" "libcurl"
  "^lib(crypto|ssl)\\.so" "OpenSSL"
  "^libicu(uc|i18n|data)\\.so" "ICU"
  "^libboost_url\\.so" "Boost (Boost.URL)"
  "^(libc|libm|libstdc\\+\\+|libgcc_s)\\.so|^ld-linux" "-"
)
# Each vcpkg package and its notice; "-" for packages that only the tests or the build use.
set(vcpkg_packages
  curl "libcurl"
  openssl "OpenSSL"
  nlohmann-json "JSON for Modern C++ (nlohmann/json)"
  icu "ICU"
  boost-url "Boost (Boost.URL)"
  qtbase "Qt 6: Qt Base"
  qtdeclarative "Qt 6: Qt Declarative"
  gtest "-"
  qttools "-"
)
# What the static Windows build links in through vcpkg's ports of curl (zlib; TLS through the
# system's Schannel) and of Qt Base (the libraries Qt bundles).
set(windows_static
  "zlib" "FreeType" "HarfBuzz" "libpng" "libjpeg-turbo" "PCRE2" "MD4C" "double-conversion")
set(font_packages
  "@expo-google-fonts/cinzel" "Cinzel font"
  "@expo-google-fonts/inter" "Inter font"
)

set(problems "")

# The notice for `name` from a list of (pattern or key, notice) pairs; NOTFOUND when none.
function(notice_of pairs name match out)
  set(${out} NOTFOUND PARENT_SCOPE)
  list(LENGTH pairs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} key)
    list(GET pairs ${j} notice)
    if((match AND name MATCHES "${key}") OR (NOT match AND name STREQUAL key))
      set(${out} "${notice}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Adds the notice of `name` to `expected`, or a problem when there is none.
function(claim pairs name match what)
  notice_of("${pairs}" "${name}" ${match} notice)
  if(NOT notice)
    string(APPEND problems "${what} ${name}, which no notice covers\n")
    set(problems "${problems}" PARENT_SCOPE)
  elseif(NOT notice STREQUAL "-")
    list(APPEND expected "${notice}")
    set(expected "${expected}" PARENT_SCOPE)
  endif()
endfunction()

set(expected ${windows_static})

execute_process(COMMAND ${OBJDUMP} -p ${LAUNCHER} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${LAUNCHER}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${LAUNCHER} links no shared library: is it an ELF executable?")
endif()
foreach(entry ${needed})
  string(REGEX REPLACE "NEEDED +" "" library "${entry}")
  claim("${linked_libraries}" "${library}" TRUE "the launcher links")
endforeach()

file(READ ${VCPKG_MANIFEST} manifest)
string(JSON count LENGTH "${manifest}" dependencies)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last})
  string(JSON package GET "${manifest}" dependencies ${i})
  string(JSON name ERROR_VARIABLE not_object GET "${package}" name)
  if(NOT not_object)
    set(package "${name}")
  endif()
  claim("${vcpkg_packages}" "${package}" FALSE "vcpkg.json lists")
endforeach()

file(READ ${PACKAGE_JSON} package_json)
string(JSON count LENGTH "${package_json}" dependencies)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last})
  string(JSON package MEMBER "${package_json}" dependencies ${i})
  claim("${font_packages}" "${package}" FALSE "package.json lists")
endforeach()

# The components are the second-level headings before the licence texts.
file(STRINGS ${NOTICES} headings REGEX "^#")
set(components "")
foreach(heading ${headings})
  if(heading STREQUAL "# Licence texts")
    break()
  endif()
  if(heading MATCHES "^## (.+)$")
    list(APPEND components "${CMAKE_MATCH_1}")
  endif()
endforeach()

list(REMOVE_DUPLICATES expected)
foreach(notice ${expected})
  if(NOT notice IN_LIST components)
    string(APPEND problems "the notices have no section \"${notice}\"\n")
  endif()
endforeach()
foreach(component ${components})
  if(NOT component IN_LIST expected)
    string(APPEND problems "the notices have \"${component}\", which the launcher does not ship\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Third-party notices do not match what the launcher ships:\n${problems}")
endif()
list(LENGTH components count)
message(STATUS "The notices cover the ${count} components the launcher ships")
