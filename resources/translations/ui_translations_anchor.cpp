// The library's only source besides its resources: the .qm files are what it carries.
namespace quorvan_ui_translations {
int anchor = 0;
}
