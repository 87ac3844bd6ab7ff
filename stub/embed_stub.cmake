# Writes OUTPUT, a C++ source defining tess::kStubBlock from the stub program at STUB.
cmake_minimum_required(VERSION 3.25)
set(block_size 28672)

file(SIZE ${STUB} stub_size)
if(stub_size GREATER block_size)
    message(FATAL_ERROR "The extractor stub is ${stub_size} bytes; its block holds ${block_size}")
endif()

file(READ ${STUB} hex HEX)
# The 11-byte directory marker, found only at a whole byte (an even place in the hex text).
set(marker_hex "5b455854524143544f525d")
set(rest "${hex}")
while(TRUE)
    string(FIND "${rest}" "${marker_hex}" at)
    if(at EQUAL -1)
        break()
    endif()
    math(EXPR odd "${at} % 2")
    if(odd EQUAL 0)
        message(FATAL_ERROR "The extractor stub contains the directory marker")
    endif()
    # An odd place plus one is even, so the rest stays aligned on whole bytes.
    math(EXPR next "${at} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
endwhile()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.new
"// Generated from ${STUB}; the elements past the stub are zero.\n"
"#include \"stub/stub_block.h\"\n\n"
"namespace tess {\n\n"
"extern const unsigned char kStubBlock[kStubBlockSize] = {\n${bytes}};\n\n"
"}  // namespace tess\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
