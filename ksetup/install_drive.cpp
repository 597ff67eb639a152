// The installation drive screen: the diskette drive, A: or B:.
#include "ksetup/dialogue.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"

// The size test comes first, so an empty or one-character answer is refused before answer[1] is
// read. "b:" passes; "A", "C:" and "A:\" do not.
static bool valid_install_drive(const std::string& answer) {
    if (answer.size() != 2 || answer[1] != ':') return false;
    const char letter = answer[0];
    return letter == 'a' || letter == 'b' || letter == 'A' || letter == 'B';
}

void ask_install_drive() {
    install_answers.install_drive =
        ask_drive("Installation Drive.\r\n\r\n", "",
                  "Give the name of the drive in which you have put\r\nthe installation diskette ",
                  "A:", valid_install_drive);
}
