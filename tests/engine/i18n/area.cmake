# Beyond its own folder, this area uses:
test_uses(test_engine_i18n engine_templates)
