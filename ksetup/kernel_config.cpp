// The swap file drive, the extended memory screen with its two warnings,
// and the extender switches stored in kelvexe.exe by the extender's own
// configuration program from the main directory.
#include "ksetup/kernel_config.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "ksetup/run_quietly.h"
#include "pc/base/registers.h"
#include "pc/dos/dos_memory.h"

// Works in 64 bits and narrows only at the end. "-12x" gives -12, and "x" gives 0.
int32_t signed_decimal(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    // At most one sign is taken: in "+-5" the "-" then stops the digit loop at once, and the
    // result is 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping here keeps a long run of digits from overflowing value. The number kept,
        // 2147483648, is the size of INT32_MIN, so a negative amount lands exactly on that end.
        if (value > INT32_MAX) {
            value = static_cast<int64_t>(INT32_MAX) + 1;
            break;
        }
    }
    if (negative) value = -value;
    // Only a positive amount can still be out of range here, by one.
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

MemoryWarnings memory_warnings(int32_t extended_memory) {
    // The top of memory is a signed 32-bit number, wrapping as it would.
    const int32_t top =
        static_cast<int32_t>(static_cast<uint32_t>(extended_memory) + uint32_t{BASE_MEMORY});
    // Widened to 64 bits because top may have wrapped to a large negative number, from which a
    // 32-bit subtraction could overflow.
    const int64_t above_reserve = int64_t{top} - PRINTING_RESERVE;
    // Without wrapping, the first flag is set below 1048576 bytes of extended memory and the
    // second below 2295868. Exactly 1048576 gives a top of 2097152, enough for the kernel, but
    // leaves 849860 above the reserve, so only the printing flag is set.
    return {top < KERNEL_MINIMUM, above_reserve < KERNEL_MINIMUM};
}

// From diskettes with swap drive "c:" the result is "-extlow 23083CH -swd c:"; a reinstallation
// puts "-clear " in front. The cast matches %lX, which takes an unsigned long.
std::string kernel_switches(bool from_diskettes, const std::string& swap_drive) {
    return format_string(from_diskettes ? "-extlow %lXH " : "-clear -extlow %lXH ",
                         static_cast<unsigned long>(LOWEST_KERNEL_ADDRESS)) +
           "-swd " + swap_drive;
}

// kernel_switches puts this answer straight after "-swd ", so the step must come before
// configure_kernel.
void ask_swap_drive() {
    install_answers.swap_drive =
        ask_drive("Swap File.\r\n\r\n",
                  " Kelvara's virtual memory system uses a swap file to store\r\n"
                  " intermediate code and data for calculations.\r\n\r\n"
                  " This swap file is removed when Kelvara exits normally.\r\n\r\n"
                  " Note: The swap file is used to supplement your RAM.\r\n"
                  " There is no point in having a swap file on a virtual disk.\r\n"
                  " The memory you use for the virtual disk would be better left\r\n"
                  " for explicit use by Kelvara.\r\n"
                  "\r\n Your swap file will be used extensively, so you should,\r\n"
                  " if possible, set it up on your fastest hard disk drive.\r\n\r\n",
                  "Give the drive on which to put the swap file ", "c:", ends_in_colon);
}

// Extended memory in bytes: from the BIOS (interrupt 15h function 88h
// counts kilobytes), or as typed.
static int32_t extended_memory() {
    if (ask_yes_no(" Should Ksetup automatically determine the amount of extended memory? ",
                   true)) {
        pc::Registers regs{};
        regs.ax = 0x8800;
        pc::bios_int15(regs);
        // AX holds 16 bits, so the largest count, 65535 KB, becomes 67107840 bytes and fits the
        // signed result. A count of 3072 gives 3145728.
        return static_cast<int32_t>(regs.ax) * 1024;
    }
    return signed_decimal(
        ask_text("\r\n Give number of bytes of extended memory present: ", "1048576", 9));
}

static void warn_too_little() {
    start_screen("Insufficient Memory.\r\n\r\n");
    put_text(" You do not have enough memory to run Kelvara properly.\r\n");
    // BASE_MEMORY serves as the extended memory figure because KERNEL_MINIMUM less the base
    // megabyte is the same number, 1048576.
    put_format(" Kelvara requires at least %ld bytes of extended memory.\r\n",
               static_cast<long>(BASE_MEMORY));
    put_text(" Running Kelvara in this configuration may result in excessive\r\n");
    put_text(" disk activity.\r\n");
    pause_or_quit();
}

static void warn_no_printing() {
    start_screen("Insufficient Memory for Printing and Animation.\r\n\r\n");
    put_text(" You do not have enough memory to run Hardcopy from\r\n");
    put_text(" within Kelvara.\r\n\r\n");
    put_text(" To obtain printer graphics, you can still save PostScript \r\n");
    put_text(" output to your hard disk and print after exiting Kelvara\r\n");
    put_text(" In addition, animations run in this memory configuration may\r\n");
    put_text(" be limited in resolution or number of frames.\r\n");
    pause_or_quit();
}

void configure_kernel() {
    start_screen("Get Amount of Extended Memory.\r\n\r\n");
    put_text(" Kelvara needs to know the amount of extended memory (memory above 1 MB)\r\n");
    put_text(" present on your system to allow sufficient room to run the printer\r\n");
    put_text(" PostScript interpreter.  Normally, this can be done automatically,\r\n");
    put_text(" however some systems fail to report this figure correctly.\r\n\r\n");
    // The question is asked while the explanation above is still on the screen; a warning then
    // starts a screen of its own.
    const MemoryWarnings warnings = memory_warnings(extended_memory());
    // The tests are separate, not alternatives: memory too small for the kernel is also too small
    // for printing, so both screens appear in turn. Neither stops the configuration unless the
    // user quits at the pause.
    if (warnings.too_little) warn_too_little();
    if (warnings.none_for_printing) warn_no_printing();

    const std::string& main_dir = install_answers.main_dir;
    // The second argument is the name the child sees as its own. All the switches travel as one
    // string, after the path of the executable they are stored in.
    const int status =
        run_quietly(join_dos_path(main_dir, "cfig386"), "\\cfig386",
                    {join_dos_path(main_dir, "kelvexe.exe"),
                     kernel_switches(install_answers.from_diskettes, install_answers.swap_drive)});
    if (status != 0) fatal_screen("Trouble configuring Kelvara executable\n");
    // run_quietly leaves standard output on NUL, so it has to be put back before the remaining
    // steps.
    run_quietly_restore();
}
