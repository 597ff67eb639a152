// The installation drive screen: the diskette drive, A: or B:.
#include "ksetup/dialogue.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"

static bool valid_install_drive(const std::string& answer) {
    if (answer.size() != 2 || answer[1] != ':') return false;
    const char letter = answer[0];
    return letter == 'a' || letter == 'b' || letter == 'A' || letter == 'B';
}

void ask_install_drive() {
    for (;;) {
        start_screen("Installation Drive.\r\n\r\n");
        std::string answer = ask_text(
            "Give the name of the drive in which you have put\r\nthe installation diskette ",
            "A:", 3);
        if (valid_install_drive(answer)) {
            install_answers.install_drive = answer;
            return;
        }
        put_text(" Invalid drive name.  Try again.\r\n");
        pause_or_quit();
    }
}
