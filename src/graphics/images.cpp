// The 32 LOADBMP image slots. LOADBMP has not arrived yet, so the slots are
// always empty.
void clear_image_slots() {}
