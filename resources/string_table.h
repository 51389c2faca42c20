#pragma once
// The program's string table: engine messages 1-36 and the demo's texts 90-94.
// Returns the text of string `id`, or nullptr when the table has no such string.
const char* LoadStringResource(int id);
