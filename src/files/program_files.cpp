// Program files. COMMON lists and packed programs arrive with the file
// statements; until then there is no COMMON list to clear and no packed
// program to load.
void clear_common_list() {}
bool load_packed_program() { return false; }
