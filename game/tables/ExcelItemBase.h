#pragma once

// Base of every config-table row class (the generated "...ExcelItem" structs).
struct ExcelItemBase {};
