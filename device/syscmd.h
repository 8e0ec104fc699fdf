#pragma once
// System commands (family 0xF0): session key and the bootloader's firmware commands.
#include <cstdint>

int sys_get_session_key(uint8_t *dest, int n);
int sys_set_boot_flag();
int sys_begin_update();
int sys_reset();
int sys_erase_bank(uint32_t address);
// *answered (when given) is 1 when the device replied, 0 when it did not.
uint16_t sys_read_bank_check(uint32_t address, int *answered = nullptr);
int sys_write_firmware(uint32_t address, const uint8_t *data, int n);
