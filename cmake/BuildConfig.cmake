# Reads config/zagadrix.conf into ZCFG_<name> variables and writes the cipher constants header.
# The protected built-in values are made later by the zagadrix-protect tool (see src/).
set(ZAGADRIX_CONFIG_FILE ${CMAKE_SOURCE_DIR}/config/zagadrix.conf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZAGADRIX_CONFIG_FILE})

file(STRINGS ${ZAGADRIX_CONFIG_FILE} _zcfg_lines)
foreach(_line IN LISTS _zcfg_lines)
  if(_line MATCHES "^[ \t]*#" OR NOT _line MATCHES "=")
    continue()
  endif()
  string(REGEX REPLACE "^[ \t]*([A-Za-z0-9_]+)[ \t]*=.*$" "\\1" _name "${_line}")
  string(REGEX REPLACE "^[^=]*=[ \t]*" "" _value "${_line}")
  string(STRIP "${_value}" _value)
  set(ZCFG_${_name} "${_value}")
endforeach()

foreach(_num cipher_m cipher_a key_account key_links key_words)
  if(NOT DEFINED ZCFG_${_num} OR NOT ZCFG_${_num} MATCHES "^[0-9]+$" OR ZCFG_${_num} GREATER 65535)
    message(FATAL_ERROR "config/zagadrix.conf: ${_num} must be a number 0..65535")
  endif()
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/CipherConstants.h.in
               ${ZAGADRIX_GENERATED_DIR}/CipherConstants.h @ONLY)

# The about window's site and mail address. They become C++ string literals, so quotes,
# backslashes and blanks are refused.
foreach(_link site_url mail_address)
  if(NOT DEFINED ZCFG_${_link} OR ZCFG_${_link} STREQUAL "" OR ZCFG_${_link} MATCHES "[\"\\\\ \t]")
    message(FATAL_ERROR "config/zagadrix.conf: ${_link} must be set, without quotes, backslashes or blanks")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/SiteLinks.h.in ${ZAGADRIX_GENERATED_DIR}/SiteLinks.h @ONLY)
