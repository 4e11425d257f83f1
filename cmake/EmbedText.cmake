# Writes OUTPUT, a C++ source defining the string_view NAME (namespace embedded) with the
# bytes of INPUT, so that a data file under assets/ is part of the game itself.
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's end mark )embedded\"")
endif()
file(WRITE "${OUTPUT}.new" "// Generated from ${INPUT}; edit that file instead.\n#include <string_view>\n\nnamespace embedded {\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME} = R\"embedded(${text})embedded\";\n}  // namespace embedded\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
