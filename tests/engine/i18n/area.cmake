# Localised texts are tested as templates set them too.
test_uses(test_engine_i18n engine_templates)
