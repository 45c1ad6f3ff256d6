Scriptname ArmorAddon extends Form Native Hidden
{An armor addon form (form type 116). The VelmirantePapyrusExtender plugin registers this script
 object type, so that scripts can take and pass the armor addons of its natives
 (VelmirantePapyrusExtender.GetArmorAddonsOfArmorItem). It declares nothing of its own.}
