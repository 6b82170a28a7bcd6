# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P EmbedFile.cmake
# Writes a C++ source that holds the bytes of INPUT as `std::string_view SYMBOL()`.
file(READ ${INPUT} _hex HEX)
string(LENGTH "${_hex}" _len)
math(EXPR _size "${_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" _bytes "${_bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT_NAME}. Do not edit.\n#include <string_view>\n\n"
  "namespace {\nconst unsigned char kBytes[${_size} + 1] = {\n${_bytes}0};\n}  // namespace\n\n"
  "namespace zagadrix {\nstd::string_view ${SYMBOL}() {\n"
  "  return {reinterpret_cast<const char*>(kBytes), ${_size}};\n}\n}  // namespace zagadrix\n")
