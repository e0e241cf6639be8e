# cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=Name -P embed_bytes.cmake
# Writes a source file whose engine::Name() returns the input file's bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
     "// Made by embed_bytes.cmake from ${INPUT}.\n"
     "#include <vector>\n\nnamespace engine {\n\nnamespace {\n"
     "const unsigned char Bytes[${size}] = {\n${bytes}};\n}  // namespace\n\n"
     "std::vector<unsigned char> ${FUNCTION}() {\n"
     "    return std::vector<unsigned char>(Bytes, Bytes + sizeof Bytes);\n}\n\n"
     "}  // namespace engine\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
