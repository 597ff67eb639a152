// Setting up the adapter at start and putting the text screen back at the end.
#pragma once

// Registers the linked drivers and font, saves the text screen, opens the
// adapter chosen by -device, fills the device profile, programs the palette
// and clears the picture area (unless -n).
void screen_open();
// Paints the picture area with the background colour and leaves the ink
// colour selected for text.
void clear_page(bool reverse);
// Leaves graphics mode and puts back the saved text screen and cursor.
void screen_close();
// Nothing saved of the text screen, as before screen_open.
void screen_reset();
// Waits for one key press through the BIOS; the key is not used.
void wait_for_key();
