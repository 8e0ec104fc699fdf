# Writes the SHA-256 digests of the mapper scripts the program ships, sorted,
# as one constant array, so that the program can tell its own scripts from
# ones a user wrote or changed. Run at build time with
#   cmake -DSCRIPT_DIR=... -DOUTPUT=... -P scriptdigests.cmake
cmake_minimum_required(VERSION 3.16)

file(GLOB scripts "${SCRIPT_DIR}/*.nut")
set(digests)
foreach(script IN LISTS scripts)
  file(SHA256 "${script}" digest)
  list(APPEND digests "${digest}")
endforeach()
list(REMOVE_DUPLICATES digests)
list(SORT digests)
list(LENGTH digests count)

set(text "// Made at build time from the mapper scripts; do not edit.\n")
string(APPEND text "#include \"scripting/shippedscripts.h\"\n\n")
string(APPEND text "const char ShippedScripts::kDigests[][ShippedScripts::kDigestChars + 1] = {\n")
foreach(digest IN LISTS digests)
  string(APPEND text "    \"${digest}\",\n")
endforeach()
string(APPEND text "};\nconst int ShippedScripts::kCount = ${count};\n")

file(WRITE "${OUTPUT}" "${text}")
