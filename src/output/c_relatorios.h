#pragma once
// Writes the rows of a list view as a fixed-width text table or an HTML
// table into an export file its caller holds open.
namespace output {
class c_relatorios {
public:
    c_relatorios();
};
} // namespace output
