// table-convert: the content workbooks to the game's JSON tables, and back with --export.
#include <iostream>

#include "tools/table-convert/tableConvertMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tableconvert::runTableConvert(args, std::cout, std::cerr);
}
