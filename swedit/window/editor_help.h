// The field editor's help screen.
#pragma once

// Shows the editor's keys in a box until a key is pressed; beeps when the box
// cannot be opened.
void editor_help();
